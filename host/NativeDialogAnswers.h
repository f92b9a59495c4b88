#pragma once

#include <string>

// Plays the user's part at the Android side's native dialogs for the host: it tells whether the
// game has a list picker, a time picker or a text input open and answers it through the bridge class's natives,
// as the Android side would. Main thread only.
class NativeDialogAnswers {
public:
    static bool pickerShown();
    // The index goes to the game as given; the game checks it against its list.
    static void choose(int index);

    static bool timePickerShown();
    // The time goes to the game as given; the game checks it.
    static void chooseTime(int hour, int minute);

    static bool textInputShown();
    static void finishText(const std::string& text);
};
