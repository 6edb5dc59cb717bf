// The project's haul network. It belongs to its project, which it knows through a plain pointer.
#pragma once

#include "mdt/declaraciones.h"

class RedAcarreo {
 public:
  RedAcarreo() = default;
  RedAcarreo(const RedAcarreo&) = delete;
  RedAcarreo& operator=(const RedAcarreo&) = delete;

  mdt::Proyecto* GetProyecto() const { return proyecto_; }
  void SetProyecto(mdt::Proyecto* proyecto) { proyecto_ = proyecto; }

 private:
  mdt::Proyecto* proyecto_ = nullptr;
};
