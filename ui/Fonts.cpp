#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace zelvo::ui {

namespace {
// Faces that travel with the program, in a folder beside it: the Windows
// package carries Liberation Sans and Noto's Arabic faces there, so that the
// windows look as they do on Linux, where the system provides them.
void loadBundledFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!folder.exists())
        return;
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
    // The controls that name no face (the command buttons) take the
    // application's: the bundled sans serif, not whatever the system's dialog
    // face maps to (under Wine, a serif).
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Naskh Arabic UI")});
    QGuiApplication::setFont(font);
}
} // namespace

void InstallFontSubstitutes()
{
    static const bool done = [] {
        loadBundledFonts();
        // Arial and MS Sans Serif are Windows faces: Liberation Sans has
        // Arial's metrics, so captions take the room they were designed for.
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)done;
}

namespace {
// The faces to use for a family the windows were designed with, best first.
// Naming only faces that exist keeps start-up quick: every lookup of a
// missing family costs a full fontconfig substitution.
QStringList facesFor(const QString& family)
{
    // Liberation Sans has Arial's metrics, so captions take the room they
    // were designed for. "Arabic Transparent" is Arial's Latin with a plain
    // Arabic: Liberation Sans first, then Noto Naskh Arabic UI for the Arabic
    // letters, narrow enough for "الخميس" in a 45-pixel header.
    if (family == QLatin1String("Arabic Transparent"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Naskh Arabic UI"),
                QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")};
    if (family == QLatin1String("Arial") || family == QLatin1String("MS Sans Serif"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return {family};
}
} // namespace

QFont MakeFont(const QString& family, double points, bool bold)
{
    QFont font;
    font.setFamilies(facesFor(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont MakePaperFont(double points, bool bold)
{
    // Not Noto Naskh Arabic as on screen: Qt writes its lam-alef into a PDF
    // as a shape with no letters behind it, so "الأول" reads back as "ا ول".
    const QStringList faces = {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans Arabic UI"),
                               QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")};
    QFont font;
    font.setFamilies(faces);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace zelvo::ui