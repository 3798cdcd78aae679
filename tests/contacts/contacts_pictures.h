#pragma once
#include <QtGlobal>

// The contacts book's pictures live in its static library, and its windows load some of them;
// a test that builds them registers the pictures as the start-up does. Q_INIT_RESOURCE must be
// used outside any namespace.
inline void registerContactsPictures()
{
    Q_INIT_RESOURCE(pictures);
}
