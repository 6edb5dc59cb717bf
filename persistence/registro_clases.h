// Registration of the persistence layer's classes with the object database. Call it before the
// first database is opened; it does not depend on the order in which files start up and may be
// called more than once. Layers above register their own classes the same way.
#pragma once

void RegistrarClasesPersistencia();
