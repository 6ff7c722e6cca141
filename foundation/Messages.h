// Messages by number, the message box and the error beep.
#pragma once

// Sounds the platform's message beep unless it sounded less than a second ago.
void ErrorBeep();
