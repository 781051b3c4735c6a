/*
 * Fetches a rider's photo, then loads the resulting path into a label.
 */
#include "riders/rider_photo_view.h"

#include "core/ui/widget_routines.h"
#include "riders/rider_photo.h"

void ShowRiderPhoto(const QString& riderCode, QLabel* picture) {
    LoadPictureOrDefault(DownloadRiderPhoto(riderCode), picture);
}
