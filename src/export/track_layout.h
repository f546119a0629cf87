#pragma once
// A profile has distances but no positions. The open formats that want positions get the tour
// laid out along the equator from 0°/0° eastwards, one kilometre of tour per kilometre of
// equator on the mean earth sphere, so a reader that measures the track gets the tour's own
// distances back.
namespace alt {

inline constexpr double kEarthRadiusKm = 6371.0;

// Longitude in degrees (-180..180) of the point `distanceKm` along the equator.
double EquatorLongitude(double distanceKm);

// Great-circle distance in km between two positions in degrees (haversine).
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2);

}  // namespace alt
