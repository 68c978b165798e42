#include "ui/Fonts.h"

namespace ui {

void InstallFontSubstitutes()
{
    static const bool done = [] {
        // "Arabic Transparent" is a Windows face. Noto Sans Arabic has compact
        // vertical metrics, so its Arabic fits the short heading boxes.
        QFont::insertSubstitutions(QStringLiteral("Arabic Transparent"),
                                   {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Noto Sans Arabic")});
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    (void)done;
}

QFont MakeFont(const QString& family, double points, bool bold)
{
    InstallFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
