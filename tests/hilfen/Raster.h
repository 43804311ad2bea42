// placeholder: golden ASCII rasters for tests
#pragma once
