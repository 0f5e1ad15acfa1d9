#pragma once

#include <QIcon>

class QStyle;

namespace zelqua {

// The images that the window shows from its start, read without any image
// format plugin. Given a file without its format, or in a format that Qt does
// not read by itself, Qt's image reader loads every plugin to ask each whether
// it can read the file, which costs a new window more than drawing does.

// MAINICON in each size that the icon file holds a 32-bit image of.
QIcon MainIcon();

// Puts the images that the style draws from files of its own where the style
// looks for them first, so that it never reads them itself.
void CacheStyleImages(const QStyle& style);

}  // namespace zelqua
