#!/bin/sh
# The Debian package as a user gets it: made by CPack from this build, found clean by
# lintian -I, installed with apt-get, its programs, manual pages, desktop entry, icons
# and file type tried from /usr, then removed without a trace. It changes the machine, so
# it runs only when asked (CI=true or PARVANE_PACKAGE_TEST=1), as root, from a Release
# build with Debian's flags and when no parvane package is installed; otherwise it
# reports itself skipped (77).
# Usage: package_test.sh BUILD_FOLDER BUILD_TYPE SANITIZE DEBIAN_FLAGS VERSION
set -eu
build=$1 build_type=$2 sanitize=$3 debian_flags=$4 version=$5

skip() {
    echo "skipped: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
[ "${CI:-}" = true ] || [ "${PARVANE_PACKAGE_TEST:-}" = 1 ] ||
    skip "it installs and removes a package; PARVANE_PACKAGE_TEST=1 (or CI=true) runs it"
[ "$build_type" = Release ] && [ "$sanitize" = OFF ] || skip "the package is made from the Release build"
[ "$debian_flags" = ON ] || skip "the package is made from a build with Debian's flags (-DPARVANE_DEBIAN_FLAGS=ON)"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
if dpkg-query -W -f '${db:Status-Status}' parvane 2>/dev/null | grep -qv '^not-installed$'; then
    skip "a parvane package is on this machine already; it is left alone"
fi
for tool in cpack lintian apt-get dpkg-query desktop-file-validate man file; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-packages installs it)"
done

work=$(mktemp -d /tmp/parvane-package-XXXXXX)
installed=no
# Whichever way the test ends, the package goes and the machine is as it was.
finish() {
    status=$?
    trap - EXIT INT TERM HUP
    if [ "$installed" = yes ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y parvane >/dev/null 2>&1 || dpkg --purge parvane >/dev/null 2>&1 ||
            echo "could not remove the parvane package" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
chmod 755 "$work" # apt's own user reads the package from here

echo "== cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) || fail "cpack failed"
deb="$work/package/parvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/package")"

echo "== lintian -I"
# Every tag counts, down to the informational ones: hardening, stripping, the files.
# (As root it warns on standard error that root is not recommended; the tags are on standard output.)
lintian -I "$deb" >"$work/lintian" 2>"$work/lintian.err" || fail "lintian failed: $(cat "$work/lintian" "$work/lintian.err")"
[ ! -s "$work/lintian" ] || {
    cat "$work/lintian"
    fail "lintian -I has something to say about the package"
}

echo "== apt-get install"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install failed"
}
dpkg -L parvane >"$work/files"
for file in /usr/bin/parvane /usr/bin/parvane-export /usr/bin/parvane-demo-world \
    /usr/share/man/man1/parvane.1.gz /usr/share/man/man1/parvane-export.1.gz /usr/share/man/man1/parvane-demo-world.1.gz \
    /usr/share/applications/parvane.desktop /usr/share/mime/packages/parvane.xml /usr/share/doc/parvane/copyright \
    /usr/share/icons/hicolor/scalable/apps/parvane.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-parvane-save-state.svg; do
    grep -qx "$file" "$work/files" || fail "the package does not list $file"
    [ -f "$file" ] || fail "$file is not installed"
done
# Each icon is as large as the theme's folder says: the program's at every usual size, the
# file type's under the name the freedesktop.org icon naming gives its MIME type.
icon_sizes() {
    for size in $2; do
        icon=/usr/share/icons/hicolor/${size}x$size/$1
        grep -qx "$icon" "$work/files" || fail "the package does not list $icon"
        file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
            fail "$icon: $(file -b "$icon" 2>&1), not a $size x $size RGBA PNG"
    done
}
icon_sizes apps/parvane.png "16 22 24 32 48 64 128 256"
icon_sizes mimetypes/application-x-parvane-save-state.png "16 32 48 64 128 256"
for svg in apps/parvane.svg mimetypes/application-x-parvane-save-state.svg; do
    file -b "/usr/share/icons/hicolor/scalable/$svg" | grep -q '^SVG Scalable Vector Graphics image' ||
        fail "/usr/share/icons/hicolor/scalable/$svg is not an SVG picture"
done

echo "== the installed programs, from another folder"
mkdir "$work/try"
cd "$work/try"
# The viewer's options come with its command line; until then this shows only that it ends.
viewer_version=$(env -u DISPLAY timeout 20 /usr/bin/parvane --version </dev/null 2>&1) ||
    [ $? -ne 124 ] || fail "parvane --version did not end"
echo "parvane --version: $(echo "$viewer_version" | head -n 1)"
/usr/bin/parvane-export --help | head -n 1 | grep -q '^Usage: parvane-export ' || fail "parvane-export --help"
/usr/bin/parvane-demo-world world.zs4 || fail "parvane-demo-world world.zs4"
[ "$(stat -c %s world.zs4)" -eq 199699 ] || fail "the demo world is not 199,699 bytes"
/usr/bin/parvane-export -q -o world.png world.zs4 || fail "parvane-export of the demo world"
file world.png | grep -q 'PNG image data, 4096 x 816, 8-bit colormap' || fail "world.png: $(file world.png)"

echo "== manual pages, desktop entry, file type"
for page in parvane parvane-export parvane-demo-world; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page: $(man -w "$page" 2>&1)"
done
# Not a word from the validator: its hints and warnings count too.
validation=$(desktop-file-validate /usr/share/applications/parvane.desktop 2>&1) && [ -z "$validation" ] ||
    fail "desktop-file-validate: $validation"
# shared-mime-info's trigger has built its database from the package's type.
grep -qx '[0-9]*:application/x-parvane-save-state:\*\.zs4' /usr/share/mime/globs2 ||
    fail "/usr/share/mime/globs2 does not map *.zs4 to application/x-parvane-save-state"
grep -q '^application/x-parvane-save-state=.*parvane\.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not offer parvane.desktop for save states"

echo "== apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y parvane >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get purge failed"
}
installed=no
if dpkg-query -W -f '${db:Status-Status}' parvane 2>/dev/null | grep -qv '^not-installed$'; then
    fail "dpkg still knows the parvane package"
fi
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then continue; fi # folders shared with other packages stay
    if [ -e "$path" ] || [ -L "$path" ]; then fail "$path is left after the removal"; fi
done <"$work/files"
[ ! -e /usr/share/doc/parvane ] || fail "/usr/share/doc/parvane is left after the removal"
! grep -q 'parvane' /usr/share/mime/globs2 || fail "the file type is left in /usr/share/mime/globs2"
! grep -q 'parvane' /usr/share/applications/mimeinfo.cache 2>/dev/null || fail "the desktop database still names parvane"
echo "the package installs, works and leaves nothing behind"
