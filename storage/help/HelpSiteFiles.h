#pragma once
// The files of a help site: a folder tree of small key=value files, rich-text
// bodies and pictures, written by the makers' site-builder tool. Every file of
// a page, nested elements included, lies in the page's folder "pNNNN" (NNNN the
// number with at least four digits); element files are named by a kind letter
// and the element's number (tNNNN.lx, iNNNN.lx, bNNNN.lx, nNNNN.lx, mNNNN.lx,
// fNNNN.lx).
//
// Key=value files: name=value lines ending in CR LF, the first line
// "file-type=Lanternix file", the second "version=1.1", then keys in any order
// (a repeated key: the later line wins, except for list keys). Every key, its
// absent value and its value for a text that is no number are listed once in
// HelpSiteFiles.cpp.
//
// The one file the program writes is the page file (SavePage), when a page
// grew taller. A site the program may not write (installed read-only) is left
// as it is, and the page is shown from memory.

#include "HelpSite.h"

#include <QString>

#include <functional>

class TLBodyDocument;
class TLFileStream;
class THelpTextBudget;

// ReadKeyValueFile's results.
constexpr int kHelpFileRead = 0;
constexpr int kHelpFileBadType = 1;    // the first line is not "file-type=Lanternix file"
constexpr int kHelpFileBadVersion = 2; // the second line is not "version=1.1"
constexpr int kHelpFileMissing = 8;

// A number as the site's file names print it: at least four digits, zero-padded.
QString HelpNumberText(int number);
// The page's folder: the site folder + "/p" + the page number.
QString PageFolder(const TLPage& page);
// A file in the element's page folder named by the element's kind letter ("b"
// for buttons, "i" for other pictures, "t", "n", "m", "f"), its number and the
// suffix. Empty for an element without a page.
QString ElementFilePath(const TLElement& element, const QString& suffix);
// The picture file named by a stored extension: the element's file path with
// the suffix and the extension, or empty when the extension is empty or names
// no plain file of the folder (a separator or "..").
QString ElementPicturePath(const TLElement& element, const QString& suffix, const QString& extension);
// True when the extension read from a file may end a file name.
bool IsSafeExtension(const QString& extension);

// The integer value of the text, the fallback when it is no whole number.
int ReadInteger(const QString& text, int fallback);
// A coordinate or size in pixels: ReadInteger clamped to +-kMaxHelpCoordinate.
int ReadPixels(const QString& text, int fallback);
// The first "," read as the decimal separator; the fallback when no number.
double ReadFloat(const QString& text, double fallback);

// Handles one key line after the header: the stream (positioned after the
// line), the name and the untrimmed value.
using TKeyHandler = std::function<void(TLFileStream& stream, const QString& name, const QString& value)>;
// Reads one key=value file; one of the results above. Names are compared
// exactly (letter case counts); lines without a name or "=" are skipped.
int ReadKeyValueFile(const QString& fileName, const TKeyHandler& handler);

// The page's number := number, then its page file is read into it: its
// settings, its child pages, and its elements (texts, pictures and buttons
// left to load on first use; banners, site maps and flashes read at once and
// dropped again when their file cannot be read).
int LoadPage(TLPage& page, int number);

// The deferred loaders of texts, pictures and buttons: read the element's file
// and report success. The page reader sets them; LoadContent runs them.
bool LoadTextElement(TLElement& element);
bool LoadImageElement(TLElement& element);
bool LoadButtonElement(TLElement& element);
// Read at once: the element's number := number, then its file; the result code.
int LoadBannerElement(TLComponent& banner, int number);
int LoadSiteMapElement(TLSiteMap& siteMap, int number);
int LoadFlashElement(TLFlash& flash, int number);

// Writes the page file: the header, the page's settings, one "page" line per
// child page and one line per top-level element (named by its kind), then
// clears the page's change mark. False, with the file and the mark as they
// were, when the file cannot be written (a read-only site).
bool SavePage(TLPage& page);

// The window placement the site builder stored for a page ("page.dsk").
struct TLPagePlacement {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int MinHeight = 0;
};
// The result code of reading it; the placement keeps what the file lacks.
int LoadPagePlacement(const TLPage& page, TLPagePlacement& placement);

// The rich-text body of a text (tNNNNtx.rvd) or site map (mNNNNsm.rvd).
QString TextBodyPath(const TLText& text);
QString SiteMapBodyPath(const TLSiteMap& siteMap);
// Reads a body (HTML) into the document, which takes its pictures from the
// body's folder; its bytes are taken from the page's budget when one is given.
// False, with the document emptied, when the file cannot be read or is larger
// than what is left.
bool LoadBodyDocument(const QString& path, TLBodyDocument& document, THelpTextBudget* budget = nullptr);
