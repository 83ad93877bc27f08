#pragma once
// The window's ids: the frame and every view it is made of take theirs from
// here, so a view needs no frame header to know its own widgets.

struct WindowIds {
    // Do not renumber: handlers tell widgets apart by these values, and the
    // bit cells map both their ids back to a bit.
    enum {
        ID_MNU_FILE_1005 = 1005,
        ID_MNU_LOADPROFILE_1195 = 1195,
        ID_MNU_UNLOADPROFILE_1198 = 1198,
        ID_MNU_LOADLASTPROFILE = 1544,
        ID_MNU_EXIT_1009 = 1009,
        ID_MNU_HELP_1006 = 1006,
        ID_MNU_CHECKFORUPDATES_1203 = 1203,
        ID_MNU_WEBSITE_1007 = 1007,
        ID_MNU_ABOUT_1008 = 1008,

        ID_WXPANEL1 = 1209,
        ID_WXPANEL2 = 1211,
        ID_WXPANEL4 = 1215,
        ID_WXPANEL5 = 1218,
        ID_WXPANEL6 = 1219,
        ID_WXALLONBUTTON = 1227,
        ID_WXALLOFFBUTTON = 1228,
        ID_WXEXITBUTTON = 1229,
        ID_WXDECIMALEDIT = 1230,
        ID_WXSTATICTEXT1 = 1231,

        // Cell panels, in grid order.
        ID_WXPANEL8 = 1234, ID_WXPANEL9 = 1238, ID_WXPANEL10 = 1240, ID_WXPANEL11 = 1242,
        ID_WXPANEL12 = 1243, ID_WXPANEL13 = 1244, ID_WXPANEL14 = 1245, ID_WXPANEL15 = 1246,
        ID_WXPANEL16 = 1271, ID_WXPANEL17 = 1272, ID_WXPANEL18 = 1273, ID_WXPANEL19 = 1274,
        ID_WXPANEL20 = 1308, ID_WXPANEL21 = 1309, ID_WXPANEL22 = 1310, ID_WXPANEL23 = 1311,
        ID_WXPANEL24 = 1312, ID_WXPANEL25 = 1313, ID_WXPANEL26 = 1314, ID_WXPANEL27 = 1315,
        ID_WXPANEL28 = 1341, ID_WXPANEL29 = 1342, ID_WXPANEL30 = 1343, ID_WXPANEL31 = 1344,
        ID_WXPANEL32 = 1345, ID_WXPANEL33 = 1346, ID_WXPANEL34 = 1347, ID_WXPANEL35 = 1348,
        ID_WXPANEL36 = 1349, ID_WXPANEL37 = 1350, ID_WXPANEL38 = 1351, ID_WXPANEL39 = 1352,

        // Caption panels, in grid order.
        ID_WXPANEL7 = 1515, ID_WXPANEL40 = 1516, ID_WXPANEL41 = 1517, ID_WXPANEL3 = 1518,
        ID_WXPANEL42 = 1519, ID_WXPANEL43 = 1520, ID_WXPANEL44 = 1521, ID_WXPANEL45 = 1522,
        ID_WXPANEL46 = 1523, ID_WXPANEL47 = 1524, ID_WXPANEL48 = 1525, ID_WXPANEL49 = 1526,
        ID_WXPANEL50 = 1445, ID_WXPANEL51 = 1447, ID_WXPANEL52 = 1449, ID_WXPANEL53 = 1451,
        ID_WXPANEL54 = 1527, ID_WXPANEL55 = 1528, ID_WXPANEL56 = 1529, ID_WXPANEL57 = 1530,
        ID_WXPANEL58 = 1531, ID_WXPANEL59 = 1532, ID_WXPANEL60 = 1533, ID_WXPANEL61 = 1534,
        ID_WXPANEL62 = 1535, ID_WXPANEL63 = 1536, ID_WXPANEL64 = 1537, ID_WXPANEL65 = 1538,
        ID_WXPANEL66 = 1539, ID_WXPANEL67 = 1540, ID_WXPANEL68 = 1541, ID_WXPANEL69 = 1542,

        // Value boxes and caption labels, by bit.
        ID_WXBIT0 = 1399, ID_WXBIT0LABEL = 1397, ID_WXBIT1 = 1412, ID_WXBIT1LABEL = 1410,
        ID_WXBIT2 = 1430, ID_WXBIT2LABEL = 1428, ID_WXBIT3 = 1318, ID_WXBIT3LABEL = 1444,
        ID_WXBIT4 = 1458, ID_WXBIT4LABEL = 1456, ID_WXBIT5 = 1474, ID_WXBIT5LABEL = 1472,
        ID_WXBIT6 = 1490, ID_WXBIT6LABEL = 1488, ID_WXBIT7 = 1505, ID_WXBIT7LABEL = 1503,
        ID_WXBIT8 = 1406, ID_WXBIT8LABEL = 1404, ID_WXBIT9 = 1417, ID_WXBIT9LABEL = 1415,
        ID_WXBIT10 = 1433, ID_WXBIT10LABEL = 1431, ID_WXBIT11 = 1324, ID_WXBIT11LABEL = 1446,
        ID_WXBIT12 = 1461, ID_WXBIT12LABEL = 1459, ID_WXBIT13 = 1477, ID_WXBIT13LABEL = 1475,
        ID_WXBIT14 = 1493, ID_WXBIT14LABEL = 1491, ID_WXBIT15 = 1508, ID_WXBIT15LABEL = 1506,
        ID_WXBIT16 = 1409, ID_WXBIT16LABEL = 1407, ID_WXBIT17 = 1420, ID_WXBIT17LABEL = 1418,
        ID_WXBIT18 = 1436, ID_WXBIT18LABEL = 1434, ID_WXBIT19 = 1330, ID_WXBIT19LABEL = 1448,
        ID_WXBIT20 = 1464, ID_WXBIT20LABEL = 1462, ID_WXBIT21 = 1480, ID_WXBIT21LABEL = 1478,
        ID_WXBIT22 = 1496, ID_WXBIT22LABEL = 1494, ID_WXBIT23 = 1511, ID_WXBIT23LABEL = 1509,
        ID_WXBIT24 = 1394, ID_WXBIT24LABEL = 1392, ID_WXBIT25 = 1423, ID_WXBIT25LABEL = 1421,
        ID_WXBIT26 = 1439, ID_WXBIT26LABEL = 1437, ID_WXBIT27 = 1336, ID_WXBIT27LABEL = 1450,
        ID_WXBIT28 = 1467, ID_WXBIT28LABEL = 1465, ID_WXBIT29 = 1483, ID_WXBIT29LABEL = 1481,
        ID_WXBIT30 = 1499, ID_WXBIT30LABEL = 1497, ID_WXBIT31 = 1514, ID_WXBIT31LABEL = 1512,

        ID_WXFIELDLIST = 1560,
        ID_WXRESETVALUEBUTTON = 1561,

        // The bit number shown in each cell, by bit: 1600 + bit.
        ID_WXBITINDEX0 = 1600,
        ID_WXBITINDEX31 = 1631,

        // The hex field and binary readout under the decimal field.
        ID_WXNUMBERPANEL = 1650,
        ID_WXHEXLABEL = 1651,
        ID_WXHEXEDIT = 1652,
        ID_WXBINARYLABEL = 1653,
        ID_WXBINARYTEXT = 1654,

        // The Edit menu: copy and paste of the value, and its history.
        ID_MNU_EDIT_1720 = 1720,
        ID_MNU_UNDO_1721 = 1721,
        ID_MNU_REDO_1722 = 1722,
        ID_MNU_COPY_1723 = 1723,
        ID_MNU_COPYHEX_1724 = 1724,
        ID_MNU_COPYDECIMAL_1725 = 1725,
        ID_MNU_COPYBINARY_1726 = 1726,
        ID_MNU_COPYCEXPRESSION_1727 = 1727,
        ID_MNU_PASTE_1728 = 1728,
        ID_MNU_HISTORY_1729 = 1729,
        ID_WXHISTORYDIALOG = 1740,
        ID_WXHISTORYLIST = 1741,

        // Reading a value: notes beside the binary readout, the View menu's
        // comparison, the field list's filter.
        ID_WXRESERVEDNOTE = 1760,
        ID_WXCOMPARENOTE = 1761,
        ID_MNU_VIEW_1762 = 1762,
        ID_MNU_COMPAREWITH_1763 = 1763,
        ID_MNU_CLEARCOMPARISON_1764 = 1764,
        ID_WXONLYSETFIELDS = 1765,
        ID_WXCOMPAREDIALOG = 1766,
        ID_WXREFERENCEEDIT = 1767,
        ID_WXREFERENCECURRENT = 1768,
        ID_WXREFERENCERESET = 1769,
        ID_WXREFERENCEPROBLEM = 1770,

        // The cells of bits 32..63, made when a 64-bit profile first needs
        // them: each kind's first id + (bit - 32).
        ID_WXBIT32 = 1800,            // value boxes WxBit32..WxBit63
        ID_WXBIT32LABEL = 1832,       // captions WxBit32Label..
        ID_WXBIT32INDEX = 1864,       // bit numbers WxBit32Index..
        ID_WXBIT32PANEL = 1896,       // cell panels
        ID_WXBIT32LABELPANEL = 1928,  // caption panels
        ID_WXUPPERBITS = 1960,        // the block that holds them, WxUpperBits
        ID_WXNARROWEDNOTE = 1961,     // what unloading a 64-bit profile dropped

        ID_DUMMY_VALUE_ // keeps the list open for additions without touching the last line
    };

    // Cells made with the window; a 64-bit profile adds as many again.
    static constexpr int kBits = 32;
    static constexpr int kMaxBits = 64;
};
