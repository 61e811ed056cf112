#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace Model {

/// One firmware component as the device reports it.
struct s_VersionPair
{
    std::string version;
    std::string brief;
};

struct s_VersionBlock
{
    std::string version;
    quint32 reserved = 0;
    std::string brief;
};

/// MC1..MC4: MCU, ImageLib, FontLib and the ARM layout's FPGA (MC1 is the ARM program there).
struct s_MainControlVersion : s_VersionBlock
{
    s_VersionPair pairs[4];
};

/// BP1: Back-MCU, BP2: the backplane FPGA.
struct s_BackplaneVersion : s_VersionBlock
{
    s_VersionPair pairs[2];
};

/// IN1: MCU, IN2: FPGA.
struct s_InputCardVersion
{
    std::string version;
    quint32 modelId = 0;
    std::string brief;
    quint32 pos = 0;
    s_VersionPair pairs[2];
};

/// OUT1..OUT4: MCU, MCU-Core, FPGA-A, FPGA-B.
struct s_OutputCardVersion
{
    std::string version;
    quint32 modelId = 0;
    std::string brief;
    quint32 pos = 0;
    s_VersionPair pairs[4];
};

/// The firmware versions a device reports for its main controller, backplane and cards.
struct s_FirmwareVersion
{
    quint64 header = 0;
    s_VersionBlock first;
    s_MainControlVersion mainControl;
    s_BackplaneVersion backplane;
    std::vector<s_InputCardVersion> inputCards;
    std::vector<s_OutputCardVersion> outputCards;
};

} // namespace Model
