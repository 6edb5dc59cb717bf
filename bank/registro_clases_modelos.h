// Registration of the model layer's classes (bank, works, specifications, plan) with the object
// database, and the hooks the layers below leave for the models. The program calls it once at start,
// before the first database is opened; calling it again is harmless.
#pragma once

void RegistrarClasesModelos();
