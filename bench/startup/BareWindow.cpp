// The start-up baseline: a bare Qt program that opens one window of the main
// window's size holding the same labels as its grid and headings (42 cell
// backgrounds, 42 large and 42 small day numbers, 7 two-line weekday headers,
// 4 headings), with the same kind of text in the same fonts, and nothing else:
// no buttons, pictures, decoration or calendar work.
//
// ZELVO_FIRST_PAINT_MARKER and ZELVO_EXIT_AFTER_PAINT work as in the program:
// the moment the first frame is done goes to stderr, then the program ends.
#include "app/FirstPaintMarker.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

double dpi = 96;
int px(int twips) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); }

QFont font(const char* family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, int left, int top, int width, int height, const QString& text, const QColor& colour,
              const QFont& f)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), px(top), px(width), px(height));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchX();

    QWidget window;
    window.resize(px(8385), px(6075));
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(grey);
    window.setAutoFillBackground(true);

    const QColor cell(0xFF, 0xFF, 0xC0), teal(0x00, 0x80, 0x80), purple(0xC0, 0x00, 0xC0);
    const char* arabic[7] = {"السبت", "الاحد", "الاثنين", "الثلاثاء", "الاربعاء", "الخميس", "الجمعه"};
    const char* english[7] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    for (int c = 0; c < 7; ++c) {
        QLabel* header = label(&window, 7680 - 720 * c, 600, 675, 555,
                               QString::fromUtf8(arabic[c]) + QChar(10) + QString::fromLatin1(english[c]), Qt::black,
                               font("Arabic Transparent", 11.25));
        header->setAutoFillBackground(true);
        QPalette p = header->palette();
        p.setColor(QPalette::Window, cell);
        header->setPalette(p);
    }
    label(&window, 420, 3060, 2475, 255, QStringLiteral("1446"), teal, font("Arabic Transparent", 12, true));
    label(&window, 420, 3360, 2475, 315, QString::fromUtf8("رمضان"), teal, font("Arabic Transparent", 14.25, true));
    label(&window, 60, 3720, 3135, 315, QStringLiteral("March / April"), purple, font("Arabic Transparent", 9.75));
    label(&window, 60, 4020, 3135, 315, QStringLiteral("2025"), purple, font("Arabic Transparent", 9.75));

    for (int p = 0; p < 42; ++p) {
        QLabel* back =
            label(&window, 7680 - 720 * (p % 7), 1200 + 600 * (p / 7), 675, 555, QString(), Qt::black, window.font());
        back->setAutoFillBackground(true);
        QPalette pal = back->palette();
        pal.setColor(QPalette::Window, cell);
        back->setPalette(pal);
    }
    for (int p = 0; p < 42; ++p) {
        const int r = p / 7, c = p % 7;
        const bool inMonth = p < 29;
        label(&window, 7920 - 720 * c, 1440 + 600 * r, 375, 255, inMonth ? QString::number(p + 1) : QString(), teal,
              font("Arial", 11.25, true));
        label(&window, 7740 - 720 * c, 1260 + 600 * r, 255, 195, inMonth ? QString::number(p + 1) : QString(), purple,
              font("Arial", 8.25));
    }

    if (qEnvironmentVariableIsSet("ZELVO_FIRST_PAINT_MARKER"))
        window.installEventFilter(new zelvo::app::FirstPaintMarker(&window));
    window.show();
    return QApplication::exec();
}
