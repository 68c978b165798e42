// Linux's display: Qt picks X11 (xcb) or Wayland from the session, and its
// xcb plugin aborts when the X server cannot be reached, so that is checked
// first through libxcb.
#include "app/Display_linux.h"
#include "app/Display.h"

#include <xcb/xcb.h>

namespace zelvo::app {

DisplayPlan PlanDisplay(const QStringList& qtArguments, const QProcessEnvironment& environment)
{
    // Qt's default on Linux, unless the session says otherwise; the default stays
    // as the fallback after a session's choice.
    QString platform = QStringLiteral("xcb");
    const QString session = environment.value(QStringLiteral("XDG_SESSION_TYPE"));
    if (session == QLatin1String("wayland")) {
        const QString desktops = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")) +
                                 environment.value(QStringLiteral("XDG_SESSION_DESKTOP"));
        if (!desktops.contains(QLatin1String("gnome"), Qt::CaseInsensitive))
            platform = QStringLiteral("wayland;xcb");
    }
    if (const QString chosen = environment.value(QStringLiteral("QT_QPA_PLATFORM")); !chosen.isEmpty())
        platform = chosen;

    DisplayPlan plan;
    plan.x11Display = environment.value(QStringLiteral("DISPLAY"));
    // The arguments are as Options hands them to Qt: one dash, the value apart.
    for (qsizetype i = 0; i + 1 < qtArguments.size(); ++i) {
        if (qtArguments[i] == QLatin1String("-platform"))
            platform = qtArguments[++i];
        else if (qtArguments[i] == QLatin1String("-display"))
            plan.x11Display = qtArguments[++i];
    }
    // "name:plugin options;next name": Qt tries each in turn, names in lower case.
    for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        plan.platforms << entry.section(QLatin1Char(':'), 0, 0).toLower();
    return plan;
}

DisplayCheck::DisplayCheck(const QStringList& qtArguments)
{
    const DisplayPlan plan = PlanDisplay(qtArguments, QProcessEnvironment::systemEnvironment());
    if (plan.platforms != QStringList{QStringLiteral("xcb")})
        return;
    const QString hint = QStringLiteral("to save the window without one, run it with QT_QPA_PLATFORM=offscreen "
                                        "and --screenshot=FILE.png");
    if (plan.x11Display.isEmpty()) {
        problem_ = QStringLiteral("no display to open the window on (DISPLAY is not set); %1.").arg(hint);
        return;
    }
    xcb_connection_t* connection = xcb_connect(plan.x11Display.toLocal8Bit().constData(), nullptr);
    connection_ = connection;
    if (xcb_connection_has_error(connection))
        problem_ = QStringLiteral("cannot open the display \"%1\"; %2.").arg(plan.x11Display, hint);
}

DisplayCheck::~DisplayCheck()
{
    // Also frees a connection that failed, as libxcb asks.
    if (connection_)
        xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
}

} // namespace zelvo::app