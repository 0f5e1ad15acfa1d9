#pragma once

class QAbstractButton;
class QLabel;

namespace zelqua {

// How the window reaches a person who uses a screen reader or the keyboard
// alone.

// The dynamic property that marks a label whose every new text is news: a
// screen reader knows it as a notification named by its text, and reads it
// out whenever AnnounceLabel is called, wherever the focus is.
inline constexpr const char* kAnnouncedProperty = "announced";

// Makes screen readers meet labels marked kAnnouncedProperty as notifications.
// Call it before the first such label is made.
void InstallAnnouncedLabels();

// Tells screen readers to read the label out now, also when its text is the
// same as last time: the same answer to a new question is news too.
void AnnounceLabel(QLabel& label);

// Enter or the keypad's Enter on the focused button presses it, as space does.
void PressOnEnter(QAbstractButton& button);

}  // namespace zelqua
