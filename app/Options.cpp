#include "app/Options.h"

namespace app {

QString UsageText()
{
    return QStringLiteral(
        "Usage: Calendar [options]\n"
        "A month calendar for the Hijri and Gregorian calendars.\n\n"
        "Options:\n"
        "  --hijri=umalqura|civil|tabular  Hijri arithmetic: the Umm al-Qura calendar (default),\n"
        "                                  the tabular calendar with the civil epoch, or with the\n"
        "                                  astronomical epoch\n"
        "  --hijri-adjust=N                shift every Hijri date by N days, N from -2 to 2\n"
        "  --screenshot=FILE.png           save the window to FILE.png once shown, then exit\n"
        "  --help                          show this text\n"
        "  --version                       show the version\n");
}

Options ParseOptions(const QStringList& arguments)
{
    Options o;
    for (int i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        QString value;
        const qsizetype eq = arg.indexOf('=');
        const bool needsValue = arg.startsWith(QLatin1String("--hijri")) || arg.startsWith(QLatin1String("--screenshot"));
        if (eq >= 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
        } else if (needsValue && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg == QLatin1String("--version")) {
            o.version = true;
        } else if (arg == QLatin1String("--hijri")) {
            if (value == QLatin1String("umalqura"))
                o.variant = zelvo::HijriVariant::UmmAlQura;
            else if (value == QLatin1String("civil"))
                o.variant = zelvo::HijriVariant::Civil;
            else if (value == QLatin1String("tabular"))
                o.variant = zelvo::HijriVariant::Tabular;
            else
                o.error = QStringLiteral("Unknown Hijri calendar \"%1\": use umalqura, civil or tabular.").arg(value);
        } else if (arg == QLatin1String("--hijri-adjust")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok || n < -2 || n > 2)
                o.error = QStringLiteral("The Hijri adjustment must be a whole number from -2 to 2, not \"%1\".").arg(value);
            else
                o.hijriAdjust = n;
        } else if (arg == QLatin1String("--screenshot")) {
            if (value.isEmpty())
                o.error = QStringLiteral("--screenshot needs a file name.");
            o.screenshot = value;
        } else {
            o.error = QStringLiteral("Unknown option \"%1\".").arg(arguments[i]);
        }
        if (!o.error.isEmpty())
            break;
    }
    return o;
}

} // namespace app
