#include "support/GuiTest.h"

#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

QWidget* FindControl(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
        if (auto* child = top->findChild<QWidget*>(name))
            return child;
    }
    return nullptr;
}

MessageCatcher::MessageCatcher()
{
    ui::SetMessageHook([this](const QString& text) { messages << text; });
}

MessageCatcher::~MessageCatcher() { ui::SetMessageHook({}); }

void Pump()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
