#include "images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLatin1StringView>
#include <QPixmap>
#include <QPixmapCache>
#include <QResource>
#include <QString>
#include <QStyle>

#include <array>
#include <bit>
#include <cstdint>

namespace zelqua {

namespace {

QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The number as Qt writes it into a pixmap cache key: its bytes in memory
// order, each as two hexadecimal digits, the low one first.
template <typename Number>
QString CacheKeyDigits(Number number) {
    constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    QString digits;
    for (const unsigned char byte :
         std::bit_cast<std::array<unsigned char, sizeof(Number)>>(number)) {
        digits += QLatin1Char(kDigits.at(byte & 0xFU));
        digits += QLatin1Char(kDigits.at(byte >> 4U));
    }
    return digits;
}

// The key under which QPixmap::load keeps the file's pixmap: its path, time
// stamp and size, and the pixmap type, here the plain one. Should a Qt
// version make its keys otherwise, the style misses this one and reads the
// file itself, as it would without it.
QString LoadedPixmapKey(const QFileInfo& file) {
    constexpr std::uint32_t kPlainPixmap = 0;
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           CacheKeyDigits(static_cast<std::uint32_t>(file.lastModified().toSecsSinceEpoch())) +
           CacheKeyDigits(static_cast<std::uint64_t>(file.size())) + CacheKeyDigits(kPlainPixmap);
}

void CacheAsLoaded(const QString& path) {
    const QFileInfo file(path);
    if (file.exists()) {
        QPixmapCache::insert(LoadedPixmapKey(file), QPixmap::fromImage(ReadPng(path)));
    }
}

}  // namespace

// MAINICON/SIZE.rgba, which the build writes from the icon file: its 32-bit
// image of SIZE pixels square as bare pixels, rows from the top, each pixel
// red, green, blue and alpha. Uncompressed, it is read where it lies.
QIcon MainIcon() {
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/MAINICON")).entryInfoList(QDir::Files)) {
        const QResource pixels(file.filePath());
        const int size = file.baseName().toInt();
        if (pixels.compressionAlgorithm() == QResource::NoCompression &&
            pixels.size() == qint64{size} * size * 4) {
            icon.addPixmap(
                QPixmap::fromImage(QImage(pixels.data(), size, size, QImage::Format_RGBA8888)));
        }
    }
    return icon;
}

void CacheStyleImages(const QStyle& style) {
    // Fusion draws a group box's frame from this picture, loaded by file name.
    if (style.name() == QLatin1StringView("fusion")) {
        CacheAsLoaded(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    }
}

}  // namespace zelqua
