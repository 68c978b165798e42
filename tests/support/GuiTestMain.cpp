#include "support/GuiTest.h"

#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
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
    zelvo::ui::SetMessageHook([this](const QString& text) { messages << text; });
}

MessageCatcher::~MessageCatcher() { zelvo::ui::SetMessageHook({}); }

void Pump()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport

namespace {
// The home CMake gives this test, emptied so that a run starts from nothing
// an earlier run wrote: no saved settings, no fontconfig cache or settings.
// A home that is not one of the build's test homes is let be.
void EmptyTestHome()
{
    const QString home = qEnvironmentVariable("ZELVO_TEST_HOME");
    if (home.isEmpty() || home != qEnvironmentVariable("HOME") || !home.contains(QLatin1String("/tests/home/")))
        return;
    QDir(home).removeRecursively();
    for (const char* sub : {"config", "data", "cache"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));
}
} // namespace

int main(int argc, char** argv)
{
    EmptyTestHome();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    zelvo::ui::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
