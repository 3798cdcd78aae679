#pragma once
// Reads back a PDF that a report was rendered to, with the poppler tools that tools/install-deps
// installs (pdfinfo, pdftotext, pdftoppm): its page count and size, the words on a page with
// their places, and a page as a picture.
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

class PdfPages {
public:
    struct Word {
        QString text;
        QRectF mm; // on the page, from its top-left corner
    };

    explicit PdfPages(QString path) : path_(std::move(path)) {}

    int pageCount() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {path_});
        const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // Width and height of the first page in millimetres.
    QSizeF pageSizeMm() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {path_});
        const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        return match.hasMatch() ? QSizeF(points(match.captured(1).toDouble()), points(match.captured(2).toDouble()))
                                : QSizeF();
    }

    // The page's text, line breaks kept (1-based page).
    QString text(int page) const
    {
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), path_, QStringLiteral("-")});
    }

    std::vector<Word> words(int page) const
    {
        const QString xhtml =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), path_, QStringLiteral("-")});
        std::vector<Word> found;
        QXmlStreamReader xml(xhtml);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
                const auto a = xml.attributes();
                const double x0 = a.value(QStringLiteral("xMin")).toDouble(),
                             y0 = a.value(QStringLiteral("yMin")).toDouble();
                const double x1 = a.value(QStringLiteral("xMax")).toDouble(),
                             y1 = a.value(QStringLiteral("yMax")).toDouble();
                found.push_back(
                    {xml.readElementText(), QRectF(QPointF(points(x0), points(y0)), QPointF(points(x1), points(y1)))});
            }
        }
        return found;
    }

    // The first word that holds text; a word with an empty text when there is none.
    Word find(int page, const QString& text) const
    {
        for (const Word& w : words(page))
            if (w.text.contains(text))
                return w;
        return {};
    }

    // The page painted at dotsPerInch, as pdftoppm paints it.
    QImage picture(int page, int dotsPerInch) const
    {
        QTemporaryDir dir;
        const QString prefix = dir.path() + QStringLiteral("/page");
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), path_, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

private:
    static double points(double pt) { return pt * 25.4 / 72.0; }

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted()) {
            ADD_FAILURE() << program.toStdString() << " did not start: run tools/install-deps (poppler-utils)";
            return {};
        }
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString path_;
};
