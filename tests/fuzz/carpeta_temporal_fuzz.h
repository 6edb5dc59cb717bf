// A scratch folder for the fuzz entry points that need files: made once per process under the
// temporary directory, named by absolute path (libFuzzer reads its corpus relative to the working
// directory, which therefore never changes), and removed when the process ends normally.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

inline const std::filesystem::path& CarpetaFuzz() {
  struct Carpeta {
    Carpeta() : ruta(std::filesystem::temp_directory_path() / ("kalvio-fuzz-" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(ruta);
    }
    ~Carpeta() {
      std::error_code ignorado;
      std::filesystem::remove_all(ruta, ignorado);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    std::filesystem::path ruta;
  };
  static const Carpeta carpeta;
  return carpeta.ruta;
}

// Switches the working directory to the scratch folder for its lifetime: what the code under test
// writes beside itself (its settings file, the working database, the report) goes there.
class EnCarpeta {
 public:
  EnCarpeta() : anterior_(std::filesystem::current_path()) { std::filesystem::current_path(CarpetaFuzz()); }
  ~EnCarpeta() {
    std::error_code ignorado;
    std::filesystem::current_path(anterior_, ignorado);
  }
  EnCarpeta(const EnCarpeta&) = delete;
  EnCarpeta& operator=(const EnCarpeta&) = delete;

 private:
  std::filesystem::path anterior_;
};
