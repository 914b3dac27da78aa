#pragma once

class QPushButton;
class QWidget;

// The width a push button needs to show its caption whole in its style: the
// caption as drawn (mnemonic marks left out) plus what the style puts around
// the contents (border, padding, margins).
int widthShowingCaption(const QPushButton *button);

// Buttons laid out narrow (a maximum width) get just the room their
// captions need in the style at hand, which may pad them more than the
// layout foresaw.
void widenButtonsToTheirCaptions(QWidget *root);
