#pragma once
// Addresses of the web and image server and of the photo-upload server: build settings
// that the environment overrides, so the demo and the tests point them at their stand-ins.
#include <QString>

// host[:port] of the web and image server (VELMOR_WEB overrides the build setting).
extern QString g_WebHost;
// The photo-upload server (VELMOR_PHOTO, host:port, overrides the build setting).
extern QString g_PhotoHost;
extern quint16 g_PhotoPort;

constexpr quint16 kPhotoPortDefault = 2002;

QString webHostSetting();
QString photoHostSetting();
quint16 photoPortSetting();
// Reads the three globals again from the build settings and the environment.
void applyWebSettings();

// "http://" + g_WebHost + "/": the base of the notice pages.
QString WebBaseUrl();
// The folder URL of one picture on the image server: "/images/" + kind folder + "/" + the
// last tailChars characters of the key + "/", the key's part percent-encoded.
QString ImageUrlBase(const QString& kindFolder, const QString& key, int tailChars);
