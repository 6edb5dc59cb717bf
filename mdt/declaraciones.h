// Forward declarations of the earthworks model's classes.
#pragma once

namespace boost::serialization {
// Befriended by the serializable classes so that their private serialize templates can be reached.
class access;
}

namespace mdt {
// The model's own classes live in mdt; the ones after the namespace are global.
class Area;
class Capa;
class Conexion;
class Consumo;
class Corte;
class Desmonte;
class Eje;
class Elemento;
class Explanada;
class Movimiento;
class Nodo;
class Prestamo;
class Proyecto;
class Tarea;
class TareaConAcarreos;
class Terraplen;
class Tunel;
class Uso;
class Vertedero;
}  // namespace mdt

// Global classes: profiles, profile sets, coordinates, haulage costs and the haulage network.
class Coordenada;
class CostoAcarreo;
class CosteUnitario;
class Perfil;
class Perfiles;
class PerfilesDesmonte;
class PerfilesExplanada;
class PerfilesSaneo;
class PerfilesTerraplen;
class RedAcarreo;
class Ubicacion;
struct Point;
