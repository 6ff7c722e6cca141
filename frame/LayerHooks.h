// The layers above connect themselves to the hooks of the layers below them:
// the compiler's Integral table and routine examples, the integrator's
// Integral table, the plots that follow a table's moved columns, the real
// fluids that the substance factory makes. Called at start-up and whenever
// the program's state is reset, so that every caller meets the connections
// the program makes.
#pragma once

void ConnectLayerHooks();
