// A fresh working directory for a benchmark's runs under the temporary directory: the process works
// in it while the object lives, and it is removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class CarpetaTrabajo {
 public:
  explicit CarpetaTrabajo(const std::string& prefijo) : anterior_(std::filesystem::current_path()) {
    std::random_device azar;
    ruta_ = std::filesystem::temp_directory_path() / (prefijo + std::to_string(azar()));
    std::filesystem::create_directories(ruta_);
    std::filesystem::current_path(ruta_);
  }
  ~CarpetaTrabajo() {
    std::error_code ignorado;
    std::filesystem::current_path(anterior_, ignorado);
    std::filesystem::remove_all(ruta_, ignorado);
  }
  CarpetaTrabajo(const CarpetaTrabajo&) = delete;
  CarpetaTrabajo& operator=(const CarpetaTrabajo&) = delete;

 private:
  std::filesystem::path anterior_;
  std::filesystem::path ruta_;
};
