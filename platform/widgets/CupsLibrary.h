#pragma once

#include <cups/cups.h>
#include <cups/ppd.h>

// The few functions of libcups the printing code uses, opened at the first use rather than
// linked, which would load libcups and its TLS, Kerberos and Avahi libraries at every start.
// Qt's CUPS support has loaded the library by then, so its last-error state is the same.
struct CupsLibrary {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    // The driver file (PPD) of a printer: fetched into a temporary file, opened and closed.
    // The driver file is the only place CUPS tells a queue's trays and options in the words
    // of its driver; that part of libcups is marked as old, so it is named here by hand.
    const char* (*getPpd)(const char* printer) = nullptr;
    ppd_file_t* (*ppdOpenFile)(const char* file) = nullptr;
    void (*ppdClose)(ppd_file_t* ppd) = nullptr;

    // Whether the queue functions are there.
    bool loaded() const { return getNamedDest && getOption && freeDests && lastError; }
    bool hasPpd() const { return getPpd && ppdOpenFile && ppdClose; }

    static const CupsLibrary& instance();
};
