#pragma once

namespace zelqua {

// Sets up the faces that the form names: Wine's Tahoma-compatible sans where
// the system has no Tahoma of its own, and the Ming face for the characters
// that Tahoma lacks. To be called before the first window is made.
void SetUpFonts();

}  // namespace zelqua
