// The Integral table that $INTEGRALTABLE asks for.
#pragma once

// Sets up the integration variable's slot from the main program's
// $INTEGRALTABLE order and gives it a fresh Integral table; refusals through
// ErrCode. Nothing happens without such an order.
void SetupIntegralTable();
