// The rider photo as the rider windows fetch it from the web stand-in, which draws a
// picture for every seeded rider that has one.
#include "core/files/pictures.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "demo/server/demo_org.h"
#include "riders/rider_photo.h"
#include "tests/support/picture_server.h"
#include "tests/support/program_home.h"

#include <QSize>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(RiderPhoto, SeededRidersWithAPhotoAreFetchedIntoTheWorkerFolder) {
    PictureServer server;
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(server.started()) << server.errors().toStdString();

    const QString withPhoto = demo_org::riderCode(demo_org::kBrSeocho, 1);
    const QString without = demo_org::riderCode(demo_org::kBrSeocho, 4);
    ASSERT_TRUE(demo_org::riderHasPhoto(1));
    ASSERT_FALSE(demo_org::riderHasPhoto(4));

    const QString local = DownloadRiderPhoto(withPhoto);
    EXPECT_EQ(local, g_ImagePath + QStringLiteral("WORKER/") + withPhoto + QStringLiteral(".JPG"));
    EXPECT_EQ(QSize(g_PhotoWidth, g_PhotoHeight), QSize(90, 120));
    EXPECT_TRUE(DownloadRiderPhoto(without).isEmpty());
}

} // namespace
