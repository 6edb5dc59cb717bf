// The user and password the object database may ask for before an opening: the configuration's
// database settings, never logged or shown.
#pragma once

// Registers the function that answers them with the object database.
void RegistrarFuncionUsuarioBaseDatos();
