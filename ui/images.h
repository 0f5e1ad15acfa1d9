#pragma once

#include <QIcon>

class QStyle;

namespace zelqua {

// The images that the window shows from its first paint, read by Qt's own PNG
// reader alone. An image read by file name without its format makes Qt load
// every image format plugin to ask each whether it can read the file, which
// costs a new window more than drawing the image does.

// Puts the images that the style draws from files of its own where the style
// looks for them first, so that it never reads them itself.
void CacheStyleImages(const QStyle& style);

}  // namespace zelqua
