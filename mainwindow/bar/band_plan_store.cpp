/*
 * Reads the mode guards and the licence class's segments from the configuration store into a fresh
 * BandPlan.
 */
#include "mainwindow/bar/band_plan_store.h"

#include "core/config_store.h"

namespace mainwindow {

BandPlan ReadBandPlan() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    BandPlan plan;
    plan.edges = ModeEdgesFromRows(store.Query(std::string(kModeEdgesSql)));
    // The stored "license" value chooses the segments' class.
    const std::string licence = store.GetConfig("license", std::string(kDefaultLicenceClass));
    plan.segments = BandSegmentsFromRows(store.Query(std::string(kBandSegmentsSql), {licence}));
    return plan;
}

}  // namespace mainwindow
