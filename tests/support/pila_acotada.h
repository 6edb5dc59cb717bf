// Runs a piece of a test on a thread of its own with a stack of a given size, and waits for it.
// A walk that keeps its own stack instead of recursing once per level shows it on a short chain
// when the stack is short: a recursive form would overflow it.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>

inline void EnPilaAcotada(std::size_t bytes, const std::function<void()>& cuerpo) {
  struct Tarea {
    const std::function<void()>* cuerpo;
    std::exception_ptr error;
  };
  Tarea tarea{&cuerpo, nullptr};
  pthread_attr_t atributos;
  ASSERT_EQ(pthread_attr_init(&atributos), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&atributos, bytes), 0);
  pthread_t hilo;
  const int creado = pthread_create(
      &hilo, &atributos,
      [](void* datos) -> void* {
        auto* t = static_cast<Tarea*>(datos);
        try {
          (*t->cuerpo)();
        } catch (...) {
          t->error = std::current_exception();
        }
        return nullptr;
      },
      &tarea);
  pthread_attr_destroy(&atributos);
  ASSERT_EQ(creado, 0);
  ASSERT_EQ(pthread_join(hilo, nullptr), 0);
  if (tarea.error) std::rethrow_exception(tarea.error);
}
