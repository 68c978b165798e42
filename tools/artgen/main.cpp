// artgen: draws all of Zelvo Calendar's pictures into one folder.
//
//   artgen --svg <zelvo-calendar.svg> --out <folder>
//
// Writes icon16.png ... icon256.png (and the same as icon16.pixels ...
// icon256.pixels), icon.ico, banner.bmp (and the same as banner.rgb32),
// emblem.bmp, setup-side.bmp and setup-header.bmp (the setup program's) and image1.bmp ... image12.bmp. Everything is
// painted here from code (and the icon's SVG), so the pictures can be reviewed and rebuilt like any source.
#include "Icon.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <exception>

namespace {

void save(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    if (!writer.write(image))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString())));
}

void saveBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1").arg(path)));
}

// The banner's lettering depends on these; another face still gives a banner,
// only not the same one, so say so rather than stop the build.
void warnAboutMissingFonts()
{
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"Liberation Sans", "Noto Naskh Arabic"})
        if (!families.contains(QString::fromLatin1(wanted)))
            std::fprintf(stderr, "artgen: warning: font \"%s\" is not installed; the banner will use another face\n",
                         wanted);
}

int usage()
{
    std::fprintf(stderr, "usage: artgen --svg <icon.svg> --out <folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QString svg;
    QString out;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--svg"))
            svg = args[i + 1];
        else if (args[i] == QLatin1String("--out"))
            out = args[i + 1];
        else
            return usage();
    }
    if (svg.isEmpty() || out.isEmpty() || args.size() % 2 == 0)
        return usage();

    try {
        if (!QDir().mkpath(out))
            throw std::runtime_error(qPrintable(QStringLiteral("cannot create %1").arg(out)));
        const QDir dir(out);
        warnAboutMissingFonts();

        const QImage icon16 = artgen::PixelIcon16();
        const QImage icon32 = artgen::PixelIcon32();
        save(icon16, dir.filePath(QStringLiteral("icon16.png")), "png");
        save(icon32, dir.filePath(QStringLiteral("icon32.png")), "png");
        saveBytes(artgen::PixelsFile(icon16), dir.filePath(QStringLiteral("icon16.pixels")));
        saveBytes(artgen::PixelsFile(icon32), dir.filePath(QStringLiteral("icon32.pixels")));
        QList<QImage> icoImages{icon16, icon32};
        for (int size : {48, 64, 128, 256}) {
            const QImage large = artgen::RenderSvgIcon(svg, size);
            if (large.isNull())
                throw std::runtime_error(qPrintable(QStringLiteral("cannot read %1").arg(svg)));
            save(large, dir.filePath(QStringLiteral("icon%1.png").arg(size)), "png");
            saveBytes(artgen::PixelsFile(large), dir.filePath(QStringLiteral("icon%1.pixels").arg(size)));
            if (size == 48 || size == 256)
                icoImages.append(large);
        }
        saveBytes(artgen::IcoFile(icoImages), dir.filePath(QStringLiteral("icon.ico")));

        const QImage banner = artgen::Banner();
        save(banner, dir.filePath(QStringLiteral("banner.bmp")), "bmp");
        saveBytes(artgen::PixelsFile(banner), dir.filePath(QStringLiteral("banner.rgb32")));
        save(artgen::Emblem(), dir.filePath(QStringLiteral("emblem.bmp")), "bmp");
        save(artgen::SetupSide().convertToFormat(QImage::Format_RGB888), dir.filePath(QStringLiteral("setup-side.bmp")),
             "bmp");
        save(artgen::SetupHeader().convertToFormat(QImage::Format_RGB888),
             dir.filePath(QStringLiteral("setup-header.bmp")), "bmp");
        for (int month = 1; month <= 12; ++month)
            save(artgen::MonthPicture(month), dir.filePath(QStringLiteral("image%1.bmp").arg(month)), "bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
