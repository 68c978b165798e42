#include "ui/Fonts.h"

#include <QFontDatabase>

#include <QStringList>

namespace ui {

void InstallFontSubstitutes()
{
    static const bool done = [] {
        // Arial and MS Sans Serif are Windows faces: Liberation Sans has
        // Arial's metrics, so captions take the room they were designed for.
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)done;
}

QFont MakeFont(const QString& family, double points, bool bold)
{
    InstallFontSubstitutes();
    QFont font(family);
    if (family == QLatin1String("Arabic Transparent") && !QFontDatabase::hasFamily(family)) {
        // A Windows face with Arial's Latin and a plain Arabic. Noto Naskh
        // Arabic UI is narrow enough for "الخميس" in a 45-pixel header and
        // has compact line spacing; Liberation Sans takes the Latin text.
        font.setFamilies({QStringLiteral("Noto Naskh Arabic UI"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
