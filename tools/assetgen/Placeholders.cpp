// Empty station entry points until every station module exists; a module's
// own definition replaces the weak one at link time.
#include "Stations.h"

__attribute__((weak)) void generateCommon(Generator&) {}
__attribute__((weak)) void generateModel(Generator&) {}
__attribute__((weak)) void generateSpa(Generator&) {}
__attribute__((weak)) void generateSound(Generator&) {}
__attribute__((weak)) void generateMakeUp(Generator&) {}
__attribute__((weak)) void generateDressUp(Generator&) {}
__attribute__((weak)) void generateTable(Generator&) {}
