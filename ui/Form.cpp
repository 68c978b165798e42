/*
 * Provides the top-level window whose size is kept in twips, as designed, while Qt sizes only the
 * client area in pixels. The stored frame is added back in the Width and Height properties and in
 * centring. Load raises Form_Load once inside RunHandler's error boundary, before Show and
 * ShowModal centre and show the form. A close from the title bar is refused and passed to
 * QueryClose, and only Unload really closes the form and schedules its deletion. Enter and Esc
 * click the Default and Cancel buttons, and paintEvent draws the windowless GraphicControl
 * children.
 */
#include "ui/Form.h"

#include "ui/Controls.h"
#include "ui/Runtime.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace zelvo::ui {

namespace {
// A form is a window or a dialog to assistive technology, as Qt's own
// QMainWindow and QDialog are, not a plain area of a window.
QAccessibleInterface* formFactory(const QString& className, QObject* object)
{
    // Any class name but Form's gets null, so Qt's own interfaces serve every other widget.
    if (className != QLatin1String(Form::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    auto* form = static_cast<QWidget*>(object);
    const bool dialog = (form->windowFlags() & Qt::WindowType_Mask) == Qt::Dialog;
    return new QAccessibleWidget(form, dialog ? QAccessible::Dialog : QAccessible::Window);
}
} // namespace

Form::Form(const QString& name, QSize clientTwips, QSize outerTwips, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), frameTwips_(outerTwips - clientTwips)
{
    // The function-local static installs the factory once per process, when the first Form is
    // built.
    static const bool factory = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    (void)factory;
    setObjectName(name);
    // Unload deletes the form through deleteLater, so close must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // For example, client 4800x3600 and outer 4920x4020 twips keep a 120x420 frame; at 96 dpi the
    // client becomes 320x240 pixels.
    resize(TwipsToPixels(clientTwips.width()), TwipsToPixels(clientTwips.height()));
}

int Form::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

// A 320-pixel client at 96 dpi reads back as 4800 + 120 = 4920 twips.
int Form::Width() const { return PixelsToTwips(width()) + frameTwips_.width(); }
int Form::Height() const { return PixelsToTwips(height()) + frameTwips_.height(); }

void Form::setWidth(int twips)
{
    // Rounding can map a new twip value to the same pixel width; skipping that resize avoids a
    // needless Form_Resize.
    const int w = TwipsToPixels(twips - frameTwips_.width());
    if (w != width())
        resize(w, height());
}

void Form::setHeight(int twips)
{
    const int h = TwipsToPixels(twips - frameTwips_.height());
    if (h != height())
        resize(width(), h);
}

void Form::Load()
{
    if (loaded_)
        return;
    // The flag is set first, so a Load called from Form_Load returns at once.
    loaded_ = true;
    RunHandler([this] { Form_Load(); });
}

void Form::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame(TwipsToPixels(frameTwips_.width()), TwipsToPixels(frameTwips_.height()));
    const QSize outer = size() + frame;
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void Form::Show()
{
    Load();
    if (unloading_)
        return;
    centre();
    show();
}

void Form::ShowModal()
{
    // Form_Load may unload the form, and an event loop it runs can delete it before Load returns.
    QPointer<Form> self(this);
    setWindowModality(Qt::ApplicationModal);
    Load();
    if (!self || unloading_)
        return;
    QEventLoop loop;
    // The signal is connected before showing, so the loop quits as soon as Unload runs.
    connect(this, &Form::Unloaded, &loop, &QEventLoop::quit);
    centre();
    show();
    loop.exec(QEventLoop::DialogExec);
}

void Form::Unload()
{
    if (unloading_)
        return;
    unloading_ = true;
    // closeEvent sees unloading_ already set and accepts this close.
    close(); // a real close, so that closing the last window ends the program
    emit Unloaded();
    deleteLater();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (loaded_)
        RunHandler([this] { Form_Resize(); });
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && loaded_)
        RunHandler([this] { Form_Resize(); });
}

void Form::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // The window stays open unless QueryClose calls Unload.
    event->ignore();
    RunHandler([this] { QueryClose(); });
}

void Form::paintEvent(QPaintEvent* event)
{
    // The windowless lines and shapes, beneath every other control.
    QPainter painter(this);
    for (const GraphicControl* graphic : findChildren<GraphicControl*>(Qt::FindDirectChildrenOnly)) {
        // Graphics outside the repainted area are skipped.
        if (!event->rect().intersects(graphic->geometry()))
            continue;
        painter.save();
        graphic->paint(painter);
        painter.restore();
    }
}

CommandButton* Form::buttonWith(const char* property) const
{
    for (CommandButton* button : findChildren<CommandButton*>(Qt::FindDirectChildrenOnly))
        if (button->property(property).toBool() && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad's Enter key arrives with KeypadModifier set.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (CommandButton* button = buttonWith("Default")) {
                button->click();
                return;
            }
        } else if (key == Qt::Key_Escape) {
            // A set escape action takes precedence over any Cancel button.
            if (escapeAction_) {
                RunHandler(escapeAction_);
                return;
            }
            if (CommandButton* button = buttonWith("Cancel")) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo::ui
