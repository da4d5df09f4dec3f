#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"
#include "maps/SharedCatalogue.h"

namespace fd {

// randommap: one of the maps Choose map lists for the game's base folder, in its packs and
// loose, each as likely, counted in the catalogue's order; the modification's maps stay out.
void ChooseRandomMap(Forms& forms, const Services& services, SharedCatalogue& catalogue);

// The button; the forms, services and catalogue must outlive it.
void ConnectRandomMap(Forms& forms, const Services& services, SharedCatalogue& catalogue);

}  // namespace fd
