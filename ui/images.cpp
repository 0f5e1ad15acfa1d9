#include "images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

namespace zelqua {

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

}  // namespace zelqua
