#include "app/Options.h"

#include <QFileInfo>
#include <QImageWriter>

#include <optional>

namespace app {

namespace {

// Qt's own options as Qt 6 takes them out of argv: QGuiApplication, QApplication
// and the xcb platform plugin. Qt accepts them with one dash or two.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    // Read by the xcb plugin only; the other platforms ignore them.
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"icon", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

const QtOption* FindQtOption(const QString& name)
{
    QString bare;
    if (name.startsWith(QLatin1String("--")))
        bare = name.mid(2);
    else if (name.startsWith(QLatin1Char('-')))
        bare = name.mid(1);
    else
        return nullptr;
    for (const QtOption& option : kQtOptions) {
        if (bare == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// The image format a screenshot's file name asks for, or an error.
QString ScreenshotFormat(const QString& file, QByteArray& format)
{
    if (file.isEmpty())
        return QStringLiteral("--screenshot needs a file name, such as calendar.png.");
    const QString suffix = QFileInfo(file).suffix().toLower();
    QStringList known;
    for (const QByteArray& f : QImageWriter::supportedImageFormats())
        known << QLatin1Char('.') + QString::fromLatin1(f);
    if (suffix.isEmpty() || !known.contains(QLatin1Char('.') + suffix)) {
        return QStringLiteral("The screenshot \"%1\" needs a name ending in the image type to write: %2.")
            .arg(file, known.join(QLatin1String(", ")));
    }
    format = suffix.toLatin1();
    return {};
}

} // namespace

QString UsageText()
{
    return QStringLiteral(
        "Usage: Calendar [options]\n"
        "A month calendar for the Hijri and Gregorian calendars.\n\n"
        "Options:\n"
        "  --hijri=METHOD                  Hijri arithmetic: umalqura (default), the Umm al-Qura\n"
        "                                  calendar as Saudi Arabia published it; umalqura-computed,\n"
        "                                  the computed table other software ships; civil, the\n"
        "                                  tabular calendar with the civil epoch; tabular, with\n"
        "                                  the Thursday epoch\n"
        "  --hijri-adjust=N                move every Hijri date by N days, N from -2 to 2:\n"
        "                                  1 shows the day that was 14 Ramadan as 15 Ramadan\n"
        "  --screenshot=FILE               save the window to FILE once shown, then exit; the\n"
        "                                  name's ending is the image type: .png, .jpg, .bmp\n"
        "  --tray                          live in the system tray: a click on the icon shows\n"
        "                                  or hides the window\n"
        "  --help                          show this text\n"
        "  --version                       show the version\n\n"
        "Qt's own options are accepted too, such as -style fusion, -reverse,\n"
        "-platform offscreen and, on X11, -display :1 and -geometry 600x450.\n");
}

Options ParseOptions(const QStringList& arguments)
{
    Options o;
    for (int i = 0; i < arguments.size() && o.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        const QString name = eq >= 0 ? argument.left(eq) : argument;
        const std::optional<QString> attached = eq >= 0 ? std::optional(argument.mid(eq + 1)) : std::nullopt;
        // An option's value is attached with '=' or is the next argument.
        const auto value = [&]() -> std::optional<QString> {
            if (attached)
                return attached;
            if (i + 1 < arguments.size())
                return arguments[++i];
            o.error = QStringLiteral("\"%1\" needs a value.").arg(name);
            return std::nullopt;
        };
        const auto flag = [&] {
            if (attached)
                o.error = QStringLiteral("\"%1\" takes no value.").arg(name);
            return true;
        };

        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = flag();
        } else if (name == QLatin1String("--version")) {
            o.version = flag();
        } else if (name == QLatin1String("--tray")) {
            o.tray = flag();
        } else if (name == QLatin1String("--hijri")) {
            const std::optional<QString> v = value();
            if (!v)
                break;
            // Any case; "ummalqura" too, as the name is often spelt.
            if (v->compare(QLatin1String("umalqura"), Qt::CaseInsensitive) == 0 ||
                v->compare(QLatin1String("ummalqura"), Qt::CaseInsensitive) == 0)
                o.variant = zelvo::HijriVariant::UmmAlQura;
            else if (v->compare(QLatin1String("umalqura-computed"), Qt::CaseInsensitive) == 0)
                o.variant = zelvo::HijriVariant::UmmAlQuraComputed;
            else if (v->compare(QLatin1String("civil"), Qt::CaseInsensitive) == 0)
                o.variant = zelvo::HijriVariant::Civil;
            else if (v->compare(QLatin1String("tabular"), Qt::CaseInsensitive) == 0)
                o.variant = zelvo::HijriVariant::Tabular;
            else
                o.error =
                    QStringLiteral("Unknown Hijri calendar \"%1\": use umalqura, umalqura-computed, civil or tabular.")
                        .arg(*v);
        } else if (name == QLatin1String("--hijri-adjust")) {
            const std::optional<QString> v = value();
            if (!v)
                break;
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < -2 || n > 2)
                o.error =
                    QStringLiteral("The Hijri adjustment must be a whole number from -2 to 2, not \"%1\".").arg(*v);
            else
                o.hijriAdjust = n;
        } else if (name == QLatin1String("--months")) {
            const std::optional<QString> v = value();
            if (!v)
                break;
            if (v->isEmpty())
                o.error = QStringLiteral("--months needs the name of a list of month starts.");
            o.monthsFile = *v;
        } else if (name == QLatin1String("--screenshot")) {
            const std::optional<QString> v = value();
            if (!v)
                break;
            o.error = ScreenshotFormat(*v, o.screenshotFormat);
            o.screenshot = *v;
        } else if (const QtOption* qt = FindQtOption(name)) {
            // Handed on with one dash and the value apart: Qt reads "-platform=x" as no option at all.
            const QString dashed = QLatin1Char('-') + QLatin1String(qt->name);
            if (!qt->takesValue) {
                flag();
                o.qtArguments << dashed;
            } else if (const std::optional<QString> v = value()) {
                o.qtArguments << dashed << *v;
            }
        } else {
            o.error = QStringLiteral("Unknown option \"%1\".").arg(argument);
        }
    }
    return o;
}

QtArgv::QtArgv(const char* program, const QStringList& qtArguments)
{
    strings_.emplace_back(program);
    for (const QString& argument : qtArguments)
        strings_.push_back(argument.toLocal8Bit());
    for (QByteArray& s : strings_)
        pointers_.push_back(s.data());
    argc_ = static_cast<int>(strings_.size());
    pointers_.push_back(nullptr); // argv[argc] is null, as main's is
}

} // namespace app
