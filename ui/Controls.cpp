#include "ui/Controls.h"

#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <cmath>
#include <vector>

namespace zelvo::ui {

QString ControlName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

void SetUpControl(QWidget* control, const QString& name, int index, const Place& place)
{
    control->setObjectName(ControlName(name, index));
    control->setGeometry(TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
                         TwipsToPixels(place.height));
}

// ---- Label ----

Label::Label(QWidget* form, const QString& name, int index, const Place& place, Back back)
    : QLabel(form), left_(place.left), index_(index)
{
    SetUpControl(this, name, index, place);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(back == Back::Opaque);
    foreColor_ = BgrFromColor(palette().color(QPalette::WindowText));
    backColor_ = BgrFromColor(palette().color(QPalette::Window));
}

void Label::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    QString shown = caption;
    shown.replace(QChar(13), QChar(10));
    setText(shown);
}

namespace {
// Labels with the same colours share one palette. A month fill recolours
// dozens of labels to a handful of colours, and building a fresh palette for
// each was a large part of its cost; a shared one is only copied. Roles not
// set stay unresolved, so they keep following the form.
const QPalette& SharedPalette(bool foreSet, int fore, bool backSet, int back)
{
    static QHash<quint64, QPalette> palettes;
    const quint64 key = (quint64(foreSet) << 49) | (quint64(backSet) << 48) | (quint64(back & 0xFFFFFF) << 24) |
                        quint64(fore & 0xFFFFFF);
    auto it = palettes.constFind(key);
    if (it == palettes.constEnd()) {
        if (palettes.size() >= 256) // only a program that invents colours gets here
            palettes.clear();
        QPalette p;
        if (foreSet)
            p.setColor(QPalette::WindowText, ColorFromBgr(fore));
        if (backSet)
            p.setColor(QPalette::Window, ColorFromBgr(back));
        it = palettes.insert(key, p);
    }
    return *it;
}
} // namespace

void Label::setForeColor(int bgr)
{
    if (bgr == foreColor_)
        return;
    foreColor_ = bgr;
    foreSet_ = true;
    setPalette(SharedPalette(foreSet_, foreColor_, backSet_, backColor_));
}

void Label::setBackColor(int bgr)
{
    if (bgr == backColor_)
        return;
    backColor_ = bgr;
    backSet_ = true;
    setPalette(SharedPalette(foreSet_, foreColor_, backSet_, backColor_));
}

void Label::setBorderStyle(int style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    if (style == 1) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void Label::setMark(int place)
{
    if (place == mark_)
        return;
    mark_ = place;
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (mark_ == NoMark)
        return;
    // A dot of 6 px at 96 dpi, in a colour that stands out on the yellow cell
    // and on the green of the holidays alike.
    const int d = std::max(4, TwipsToPixels(90));
    const int inset = 3;
    const int x = mark_ == MarkTopLeft ? inset : width() - inset - d;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1)); // a light ring keeps it clear on the green
    painter.setBrush(ColorFromBgr(look::kMarkColour));
    painter.drawEllipse(QRectF(x, inset, d, d));
}

void Label::setLeft(int twips)
{
    if (twips == left_)
        return;
    left_ = twips;
    move(TwipsToPixels(twips), y());
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit Click(static_cast<std::int16_t>(index_));
}

// ---- CommandButton ----

CommandButton::CommandButton(QWidget* form, const QString& name, int index, const Place& place, const QString& caption)
    : QPushButton(caption, form), index_(index)
{
    SetUpControl(this, name, index, place);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(static_cast<std::int16_t>(index_)); });
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Enter as a click, as it does Space. Qt does that
    // only for auto-default buttons, which some styles draw inset to leave
    // room for a default frame; these keep their plain look. Taken here, the
    // key does not go on to click the form's Default button as well.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (enter && plain) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// ---- OptionButton ----

OptionButton::OptionButton(QWidget* form, const QString& name, int index, const Place& place, const QString& caption)
    : QRadioButton(caption, form), caption_(caption), index_(index)
{
    SetUpControl(this, name, index, place);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click(static_cast<std::int16_t>(index_));
    });
}

void OptionButton::setValue(bool on)
{
    if (on)
        setChecked(true);
}

void OptionButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    // Wrapped when next drawn: the font and the size are usually both set
    // before the first showing, and measuring text is not free.
    if (event->type() == QEvent::FontChange)
        wrapped_ = false;
}

void OptionButton::resizeEvent(QResizeEvent* event)
{
    QRadioButton::resizeEvent(event);
    wrapped_ = false;
}

// Between the mark and the text; tighter than most styles, as on the
// classic option buttons these captions were written for.
constexpr int kOptionSpacing = 3;

int OptionButton::textRoom() const
{
    return width() - style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) - kOptionSpacing;
}

void OptionButton::wrapCaption()
{
    const QFontMetrics metrics(font());
    QStringList lines;
    for (const QString& word : caption_.split(' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + ' ' + word) <= textRoom())
            lines.last() += ' ' + word;
        else
            lines << word;
    }
    lines_ = lines;
    // The lines are stacked by their ink, not by the font's line spacing, which
    // is more than the box has: the dots under ي and the tails of g and j then
    // keep clear of the line below at every size (at 120 dpi, spaced by the
    // font's spacing cut to the box, the dots met the capitals). Measured here,
    // once for a font and a size, not at each paint.
    std::vector<QRect> inks;
    int inked = 0;
    for (const QString& line : lines) {
        inks.push_back(metrics.tightBoundingRect(line));
        inked += inks.back().height();
    }
    baselines_.clear();
    if (!lines.isEmpty() && inked <= height()) {
        const double gap = double(height() - inked) / double(lines.size() + 1);
        double top = gap;
        for (const QRect& ink : inks) {
            baselines_.push_back(int(std::lround(top)) - ink.top());
            top += ink.height() + gap;
        }
    }
    wrapped_ = true;
    const QString shown = lines.join('\n'); // for size hints and accessibility
    if (shown != text())
        setText(shown);
}

// The lines are drawn closer than the font's own line spacing when needed,
// so that a two-line bilingual caption fits a box made for two lines of Arial.
void OptionButton::paintEvent(QPaintEvent*)
{
    if (!wrapped_)
        wrapCaption();
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    option.rect = QRect(rtl ? width() - indicator : 0, (height() - indicatorHeight) / 2, indicator, indicatorHeight);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);

    const QFontMetrics metrics(font());
    const int n = static_cast<int>(lines_.size());
    if (n == 0)
        return;
    const int textLeft = rtl ? 0 : indicator + kOptionSpacing;
    const int room = textRoom();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    if (!baselines_.empty()) {
        for (int i = 0; i < n; ++i) {
            const QString& line = lines_[i];
            const int x = rtl ? textLeft + room - metrics.horizontalAdvance(line) : textLeft;
            painter.drawText(QPoint(x, baselines_[static_cast<std::size_t>(i)]), line);
        }
    } else {
        // More lines than the box holds: evenly, as far as they go.
        const int step = std::min(metrics.lineSpacing(), height() / n);
        int y = (height() - step * n) / 2;
        for (const QString& line : lines_) {
            painter.drawText(QRect(textLeft, y, room, step),
                             Qt::TextDontClip | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), line);
            y += step;
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(textLeft, 0, room, height());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// ---- TextBox ----

TextBox::TextBox(QWidget* form, const QString& name, int index, const Place& place, int maxLength)
    : QLineEdit(form), index_(index)
{
    SetUpControl(this, name, index, place);
    setMaxLength(maxLength);
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(std::clamp(start, 0, static_cast<int>(text().size())));
}

int TextBox::SelLength() const { return static_cast<int>(selectedText().size()); }

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    const int len = std::clamp(length, 0, static_cast<int>(text().size()) - start);
    setSelection(start, len);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A click that brings the focus would otherwise drop the selection that
    // the GotFocus handler makes; keep it, as the handler asked.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    emit GotFocus(static_cast<std::int16_t>(index_));
}

void TextBox::pasteTrimmed(const QString& pasted)
{
    if (!isReadOnly())
        insert(pasted.trimmed()); // insert() keeps to the box's length
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteTrimmed(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteTrimmed(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this,
                [this] { pasteTrimmed(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteTrimmed(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (selectOnClick_) {
        selectOnClick_ = false;
        const int start = SelStart();
        const int len = SelLength();
        QLineEdit::mousePressEvent(event);
        setSelection(start, len);
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// ---- Image ----

Image::Image(QWidget* form, const QString& name, int index, const Place& place) : QWidget(form)
{
    SetUpControl(this, name, index, place);
}

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Image::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
    if (borderStyle_ == 1) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Image::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget* form, const QString& name, int index, const Place& place) : QWidget(form)
{
    SetUpControl(this, name, index, place);
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// ---- Windowless controls ----

namespace {
QRect pixels(const Place& place)
{
    return QRect(TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
                 TwipsToPixels(place.height));
}

QRect lineBox(int x1, int y1, int x2, int y2, int widthPx)
{
    const QPoint a(TwipsToPixels(x1), TwipsToPixels(y1));
    const QPoint b(TwipsToPixels(x2), TwipsToPixels(y2));
    const int half = (widthPx + 1) / 2;
    return QRect(a, b).normalized().adjusted(-half, -half, half, half);
}
} // namespace

GraphicControl::GraphicControl(QWidget* form, const QString& name, int index, const QRect& box)
    : QObject(form), box_(box)
{
    setObjectName(ControlName(name, index));
    form->update(box);
}

Line::Line(QWidget* form, const QString& name, int index, int x1, int y1, int x2, int y2, int bgr, int widthPx)
    : GraphicControl(form, name, index, lineBox(x1, y1, x2, y2, widthPx)), from_(TwipsToPixels(x1), TwipsToPixels(y1)),
      to_(TwipsToPixels(x2), TwipsToPixels(y2)), color_(bgr), widthPx_(widthPx)
{
}

void Line::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ColorFromBgr(color_), widthPx_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from_, to_);
}

Shape::Shape(QWidget* form, const QString& name, int index, const Place& place, int fillBgr, int borderBgr)
    : GraphicControl(form, name, index, pixels(place)), fill_(fillBgr), border_(borderBgr)
{
}

void Shape::paint(QPainter& painter) const
{
    const QRect box = geometry();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorFromBgr(border_), 1));
    painter.setBrush(ColorFromBgr(fill_));
    const int d = std::min(box.width(), box.height()) - 1;
    painter.drawEllipse(QRect(box.x() + (box.width() - d) / 2, box.y() + (box.height() - d) / 2, d, d));
}

} // namespace zelvo::ui