#include "support/url_recorder.h"

void UrlRecorder::open(const QUrl& url)
{
    opened.append(url);
}

// Named here so the class's meta-object is built with this file.
#include "moc_url_recorder.cpp"
