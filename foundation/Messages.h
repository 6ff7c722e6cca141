// Messages and the error convention.
#pragma once

// Turns a pending cancel request into error 58.
void CheckCancel();
