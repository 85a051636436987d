#!/bin/sh
# Installs the Debian packages Velmora needs to build, run and test.
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# libthai: Qt loads it at run time to find the word breaks of Thai, which has
# no blanks between words, when documents wrap their texts.
$SUDO apt-get install -y -qq --no-install-recommends \
    g++ cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev \
    qt6-qpa-plugins libgl-dev \
    libzint-dev libsodium-dev libsqlite3-dev libpq-dev libicu-dev \
    fonts-thai-tlwg fontconfig libthai0 libthai-data \
    sqlite3 poppler-utils zbar-tools xvfb xauth ccache >/dev/null
