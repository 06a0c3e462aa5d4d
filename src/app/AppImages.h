#pragma once

// Declares the app's named pictures with their sizes in points.
void declareAppImages();
