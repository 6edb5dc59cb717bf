// A fresh temporary directory made the working directory for the life of a test, then removed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

class DirectorioTemporal {
 public:
  // anterior_ is taken before the body changes the working directory, so the destructor can return
  // to it. The name joins two random_device draws, as in "kalvio-123-456". create_directories
  // throws on failure before the working directory moves.
  DirectorioTemporal() : anterior_(std::filesystem::current_path()) {
    std::random_device azar;
    ruta_ = std::filesystem::temp_directory_path() /
            ("kalvio-" + std::to_string(azar()) + "-" + std::to_string(azar()));
    std::filesystem::create_directories(ruta_);
    std::filesystem::current_path(ruta_);
  }
  // The error_code overloads keep the destructor from throwing. The old directory is restored
  // first, so the temporary one is no longer current when it is removed.
  ~DirectorioTemporal() {
    std::error_code ignorado;
    std::filesystem::current_path(anterior_, ignorado);
    std::filesystem::remove_all(ruta_, ignorado);
  }
  // A copy would remove the same directory a second time.
  DirectorioTemporal(const DirectorioTemporal&) = delete;
  DirectorioTemporal& operator=(const DirectorioTemporal&) = delete;

  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  std::filesystem::path anterior_;
  std::filesystem::path ruta_;
};

inline std::vector<unsigned char> LeerFichero(const std::filesystem::path& ruta) {
  // A missing or unreadable file leaves the stream failed, which gives an empty vector.
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void EscribirFichero(const std::filesystem::path& ruta, const std::vector<unsigned char>& bytes) {
  // trunc drops any earlier content, so the file holds exactly these bytes.
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes as a string, and a string written as the file's whole content.
inline std::string LeerTextoFichero(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void EscribirTextoFichero(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The names in the working directory that start with a prefix.
inline std::vector<std::string> FicherosQueEmpiezan(const std::string& prefijo) {
  std::vector<std::string> nombres;
  // Only the working directory is scanned, in the iterator's unspecified order. rfind at position
  // 0 tests for a prefix, so an empty prefix matches every name.
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind(prefijo, 0) == 0) nombres.push_back(nombre);
  }
  return nombres;
}
