// The converter's baselines: the smallest Qt program that starts, reads its
// arguments through a QCoreApplication and prints one line, then ends; built
// twice, once linked with Qt Core alone and once also with Qt Widgets (as the
// program is), which it loads but never uses.
#include <QCoreApplication>
#include <QStringList>
#ifdef ZELVO_LINK_WIDGETS
#include <QWidget>
#endif

#include <cstdio>

int main(int argc, char** argv)
{
#ifdef ZELVO_LINK_WIDGETS
    // Never true: it keeps the linker from dropping Qt Widgets.
    if (argc < 0)
        QWidget().show();
#endif
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::printf("%s\n", qPrintable(arguments.value(1)));
    return 0;
}
