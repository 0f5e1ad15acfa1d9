#pragma once

#include <QIcon>

namespace zelqua {

// MAINICON in each size that the icon file holds a 32-bit image of, read
// without any image format plugin: given an image in a format that Qt does
// not read by itself, Qt's image reader loads every plugin to ask each whether
// it can read it, which costs a new window more than drawing does.
QIcon MainIcon();

}  // namespace zelqua
