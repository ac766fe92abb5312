#pragma once

#include <clocale>
#include <gtest/gtest.h>
#include <string>

// The C library's locale as the program has it under the users' LANG=cs_CZ.UTF-8 (a decimal
// comma), for the length of one test, whatever the locale the suite itself runs under.
class CeskeLocale {
public:
    CeskeLocale() {
        const char* puvodni = std::setlocale(LC_ALL, nullptr);
        m_puvodni = puvodni ? puvodni : "C";
        m_nastaveno = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
    }
    ~CeskeLocale() { std::setlocale(LC_ALL, m_puvodni.c_str()); }
    CeskeLocale(const CeskeLocale&) = delete;
    CeskeLocale& operator=(const CeskeLocale&) = delete;

    bool Nastaveno() const { return m_nastaveno; }

private:
    std::string m_puvodni;
    bool m_nastaveno = false;
};

// Runs the rest of the test under the Czech locale; skips it where the locale is not installed.
#define POD_CESKYM_LOCALE()                                                                                  \
    CeskeLocale ceskeLocale;                                                                                 \
    if (!ceskeLocale.Nastaveno()) GTEST_SKIP() << "locale cs_CZ.UTF-8 není nainstalováno"
