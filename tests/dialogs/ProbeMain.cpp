// A program that does nothing: the version reader's test subject.
// SPDX-License-Identifier: GPL-3.0-or-later
int main()
{
    return 0;
}
