// Loaded before the C library with LD_PRELOAD: a system that refuses every
// new thread, as one at its process limit (ulimit -u) does.
#include <pthread.h>

#include <cerrno>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }
