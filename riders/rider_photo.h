#pragma once
// The rider's photo as the editor, the card and the rating windows fetch it: from the image
// server's "/images/worker/" folder of the code's last two characters into "img/WORKER/".
#include <QString>

// The local file of the rider's picture, empty when none arrived (the caller then shows the
// default picture).
QString DownloadRiderPhoto(const QString& riderCode);
