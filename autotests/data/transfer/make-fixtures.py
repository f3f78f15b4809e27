#!/usr/bin/env python3
"""Writes the question-file fixtures in GBK with CR LF line ends, as teachers' files
come. Run from anywhere; the files land beside this script. The tests make the LF,
CR, mixed and heading-less copies themselves."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

WELL_FORMED = [
    "第三章\u3000单元练习",
    "",
    "⒈下列城市中，哪个是中国的首都？",
    "A、北京",
    "B、上海",
    "C、广州",
    "D、深圳",
    "答案：A",
    "解析：北京是首都。",
    "",
    "２．下列哪些是水果？ [多选题]",
    "a.苹果  b.白菜",
    "c.香蕉  d.土豆",
    "正确答案:ac",
    "附加解答:苹果和香蕉是水果。",
    "",
    "[判断题]",
    "",
    "3、地球是圆的。",
    "ａ．对",
    "ｂ．错",
    "答案：Ａ",
    "",
    "4.圆周率约等于多少？",
    "答案:3.14",
    "  \u3000 ",
    "第五题 多行题干：",
    "这是题干的第二行，",
    "\t以制表符开头的第三行。",
    "A.选项甲",
    "B.选项乙",
    "C.这是一个足够长的选项文字，超过十五个字符",
    "D.选项丁",
    "E.选项戊",
    "正确答案：e",
    "解答：第五题的解答。",
    "",
    "",
    "6、知识卡片：水在零度结冰。",
]

MALFORMED = [
    "错误格式练习",
    "",
    "1、两个选项却有两个字母的答案",
    "A、正确",
    "B、错误",
    "答案：AB",
    "",
    "2、缺少C选项的题",
    "A.甲",
    "B.乙",
    "D.丁",
    "答案:D",
    "",
    "3、答案在下一行的题",
    "答案:",
    "北京",
    "",
    "A.标签在第一行的块",
    "B.第二个",
    "答案:B",
    "",
    "我",
    "",
    "6、The data. is wrong",
    "答案:对",
    "答案:第二个答案行",
    "解析：见教材第十二页",
    "",
    "7、维生素·B的作用",
    "A.维生素B.的作用 B.其他",
    "C.都不是",
    "答案: b d",
]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("questions-well-formed.txt", "".join(l + "\r\n" for l in WELL_FORMED).encode("gbk"))
    # The last line without its line end: the reader must still end it.
    write("questions-malformed.txt", "\r\n".join(MALFORMED).encode("gbk"))
    # Bytes a text file should not hold: a UTF-8 byte-order mark, bytes that are not
    # GBK, NUL, the line-break placeholder in UTF-8, a lead byte cut off at the end.
    odd = (b"\xef\xbb\xbf\xe6\xa0\x87\xe9\xa2\x98\r\n\r\n\x81\x7f\xff\x80\x00A.\x00\r\n"
           + "答案:".encode("gbk") + b"\x00\x00\n\r\n\r" + "Zol㊣№◆◇□■●○△▲♀♂⊕⊙※".encode("utf-8")
           + b"\r\n[\xb5\xa5\r\n\t \x7f\r\n\r\n\r\n\xb0")
    write("odd-bytes.bin", odd)


if __name__ == "__main__":
    main()
