// Messages and the error convention.
#pragma once

// Turns a pending cancel request into error 58.
void CheckCancel();

// Sounds the platform's message beep unless it sounded less than a second ago.
void ErrorBeep();
