#!/usr/bin/env bash
# Draws Zombie Chain's 34 images into assets/image/ and writes tools/images/layout.txt,
# which the images test reads. Run from anywhere:
#
#     bash tools/images/build.sh                  # the images
#     bash tools/images/build.sh --contact DIR    # and a contact sheet of each into DIR
#
# Needs Debian's python3 with cairo and numpy and the DejaVu fonts:
#     bash tools/images/install-tool-deps.sh
# The same sources always give byte-identical files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Debian's own interpreter, which has python3-cairo and python3-numpy.
exec /usr/bin/python3 "$here/make_images.py" "$@"
