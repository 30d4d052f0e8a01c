# Sourced by the web build's scripts.
# Debian's emscripten needs node modules that Debian keeps in /usr/share/nodejs; a node
# that is not Debian's own does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
