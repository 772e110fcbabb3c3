#pragma once

#include "mainwindow/bar/band_plan.h"

namespace mainwindow {

// The band plan of the current configuration's licence class (class "1" when it has none),
// read from the configuration store. A failed query gives no guards or no segments.
BandPlan ReadBandPlan();

}  // namespace mainwindow
